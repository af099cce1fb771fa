#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/CurrencyTypes.h"
#include "profile/ZBQuestTypes.h"

// Enumerations are saved by member name, from one table of names per type (ZBEnumNames): the
// quest kinds keep theirs next to their declarations in ZBQuestTypes.h, the currency kinds
// in CurrencyTypes.h. Where two names share a value the first row is written; both are read.

// The type's name, for messages about a name that is no member.
template <class E>
constexpr std::string_view kDocumentEnumTypeName = "enumeration";
template <>
inline constexpr std::string_view kDocumentEnumTypeName<CurrencyTypes> = "CurrencyTypes";
template <>
inline constexpr std::string_view kDocumentEnumTypeName<QuestGod> = "QuestGod";
template <>
inline constexpr std::string_view kDocumentEnumTypeName<QuestChallenge> = "QuestChallenge";
template <>
inline constexpr std::string_view kDocumentEnumTypeName<ZeusChallenges> = "ZeusChallenges";
template <>
inline constexpr std::string_view kDocumentEnumTypeName<HadesChallenges> = "HadesChallenges";
