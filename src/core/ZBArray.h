#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/random/Random.h"

// Array helpers over std::vector. The game's arrays may be "null"; a vector cannot, so
// an empty vector stands for a null array wherever the two would behave differently.
class ZBArray {
public:
    static constexpr std::string_view kEmptyRandomWarning =
        "Trying to get random item from empty array, returning default.";

    template <class T> static int Length(const std::vector<T>& array) { return static_cast<int>(array.size()); }

    template <class T> static bool ValidIndex(const std::vector<T>& array, int index) {
        return index >= 0 && index < Length(array);
    }

    // Never shrinks.
    template <class T> static void Grow(std::vector<T>& array, int size) {
        if (size > Length(array)) array.resize(static_cast<size_t>(size));
    }

    // Elements are kept up to the new length; new ones are default. A negative size counts as 0.
    template <class T> static void Resize(std::vector<T>& array, int size) {
        if (size < 0) size = 0;
        if (size != Length(array)) array.resize(static_cast<size_t>(size));
    }

    // onlyCleanReferences keeps the length and resets every element to its default.
    template <class T> static void Clean(std::vector<T>& array, bool onlyCleanReferences) {
        if (!onlyCleanReferences) {
            array.clear();
            return;
        }
        for (auto&& element : array) element = T{};
    }

    // A null object is never found, even in an array that holds nulls.
    template <class T, class U> static bool Contains(const std::vector<T>& array, const U& item) {
        if (IsNull(item)) return false;
        for (const T& element : array) {
            if (IsNull(element)) continue;
            if (element == item) return true;
        }
        return false;
    }

    // Unlike Contains, a null item finds the first null element.
    template <class T, class U> static int IndexOf(const std::vector<T>& array, const U& item) {
        for (int i = 0; i < Length(array); ++i)
            if (array[static_cast<size_t>(i)] == item) return i;
        return -1;
    }

    // Fills an empty array with the defaults. Returns true only when it was empty and
    // the defaults are empty too, i.e. when the caller still has nothing to work with.
    template <class T> static bool FillDefault(std::vector<T>& array, const std::vector<T>& defaults) {
        if (!array.empty()) return false;
        array = defaults;
        return defaults.empty();
    }

    // Uses the engine's shared generator: not for draws that must replay.
    template <class T> static T GetRandom(const std::vector<T>& array) {
        if (array.empty()) {
            WarnEmptyRandom();
            return T{};
        }
        return array[static_cast<size_t>(engine::Random::Range(0, Length(array)))];
    }

private:
    static void WarnEmptyRandom();

    template <class T> static bool IsNull(const T&) { return false; }
    template <class T> static bool IsNull(T* value) { return value == nullptr; }
    static bool IsNull(std::nullptr_t) { return true; }
    // A destroyed object reads as null too.
    template <class T> static bool IsNull(const engine::Ref<T>& value) { return !value; }
};
