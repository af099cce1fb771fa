#pragma once

// Forward declarations of the types in src/menus/, for headers that only name them.

class ZBDebugPawn;
class ZBUIButton;
