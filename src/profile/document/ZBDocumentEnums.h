#pragma once

#include <array>
#include <span>
#include <string_view>

#include "profile/CurrencyTypes.h"
#include "profile/ZBQuestTypes.h"

// Enumerations are saved by member name. Each one the document holds has one table of its
// names here (the quest kinds' tables live with them); where two names share a value the first row is written and both are read.
template <class E>
using ZBDocumentEnumName = ZBEnumName<E>;

template <class E>
struct ZBDocumentEnum;

#define ZB_DOCUMENT_NAME(E, member) \
    ZBDocumentEnumName<E> { E::member, #member }

template <>
struct ZBDocumentEnum<CurrencyTypes> {
    static constexpr std::string_view kTypeName = "CurrencyTypes";
    static constexpr std::array kNames{
        ZB_DOCUMENT_NAME(CurrencyTypes, NONE),     ZB_DOCUMENT_NAME(CurrencyTypes, Energy),
        ZB_DOCUMENT_NAME(CurrencyTypes, Stars),    ZB_DOCUMENT_NAME(CurrencyTypes, Coins),
        ZB_DOCUMENT_NAME(CurrencyTypes, Devotion), ZB_DOCUMENT_NAME(CurrencyTypes, XP),
        ZB_DOCUMENT_NAME(CurrencyTypes, Gems),     ZB_DOCUMENT_NAME(CurrencyTypes, COUNT),
        ZB_DOCUMENT_NAME(CurrencyTypes, Favor),    ZB_DOCUMENT_NAME(CurrencyTypes, Souls),
    };
    static constexpr std::span<const ZBDocumentEnumName<CurrencyTypes>> Names() { return kNames; }
};

template <>
struct ZBDocumentEnum<QuestGod> {
    static constexpr std::string_view kTypeName = "QuestGod";
    static constexpr std::span<const ZBDocumentEnumName<QuestGod>> Names() { return ZBEnumNames<QuestGod>::table; }
};

template <>
struct ZBDocumentEnum<QuestChallenge> {
    static constexpr std::string_view kTypeName = "QuestChallenge";
    static constexpr std::span<const ZBDocumentEnumName<QuestChallenge>> Names() { return ZBEnumNames<QuestChallenge>::table; }
};

template <>
struct ZBDocumentEnum<ZeusChallenges> {
    static constexpr std::string_view kTypeName = "ZeusChallenges";
    static constexpr std::span<const ZBDocumentEnumName<ZeusChallenges>> Names() { return ZBEnumNames<ZeusChallenges>::table; }
};

template <>
struct ZBDocumentEnum<HadesChallenges> {
    static constexpr std::string_view kTypeName = "HadesChallenges";
    static constexpr std::span<const ZBDocumentEnumName<HadesChallenges>> Names() { return ZBEnumNames<HadesChallenges>::table; }
};

#undef ZB_DOCUMENT_NAME

// The name written for a value; empty for a number that is no member.
template <class E>
constexpr std::string_view ZBDocumentEnumToName(E value) {
    for (const auto& row : ZBDocumentEnum<E>::Names())
        if (row.value == value) return row.name;
    return {};
}

// Any member name, the second name of a shared value included.
template <class E>
constexpr bool ZBDocumentEnumFromName(std::string_view name, E& out) {
    for (const auto& row : ZBDocumentEnum<E>::Names())
        if (row.name == name) {
            out = row.value;
            return true;
        }
    return false;
}
