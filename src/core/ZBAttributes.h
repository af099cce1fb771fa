#pragma once

// Editor markers for fields; they carry no data and change nothing at run time.
// LayerAttribute: an int field shown as a choice of physics layer.
struct LayerAttribute {};
// Attribute_ReadOnly: a field shown but not editable.
struct Attribute_ReadOnly {};
