#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"

// A list record kept in data by the level editor's grid; only constructed, never grown here.
template <class T> struct ZBList {
    std::vector<T> data;
    int length = 0;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, data);
        ZB_FIELD(v, length);
    }
};

struct ZBObjectList : ZBList<engine::Ref<engine::GameObject>> {};
