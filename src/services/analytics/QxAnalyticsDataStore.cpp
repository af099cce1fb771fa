/*
 * Loads the older analytics record from the preferences so that it can be migrated, and removes it
 * afterwards. OpenIfPending decides whether a store is needed, the constructor loads the record at
 * once, and ClearAndMarkMigrated ends its life.
 */
#include "services/analytics/QxAnalyticsDataStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "services/logger/PWLogger.h"

namespace QxAnalytics {

using engine::Prefs;
using PWTools::Logger::PWLogger;

QxAnalyticsDataStore::QxAnalyticsDataStore(IQxAnalyticTimeProvider& timeProvider)
    : fileName(LegacyFileName()),
      logger(PWLogger::GetLogger("QxAnalytics.QxAnalyticsDataStore")),
      timeProvider(timeProvider) {
    InitData();
}

QxAnalyticsDataStore::~QxAnalyticsDataStore() = default;

std::unique_ptr<ILegacyDataStore> QxAnalyticsDataStore::OpenIfPending(IQxAnalyticTimeProvider& timeProvider) {
    // The marker outranks the data: once it is set, old keys that are still present are ignored.
    if (IsDataMigrated() || !ShouldLoadQxAnalyticDataStore()) return nullptr;
    return std::make_unique<QxAnalyticsDataStore>(timeProvider);
}

// Used as a preference key that looks like a path; no file is opened under it here.
std::string QxAnalyticsDataStore::LegacyFileName() { return Prefs::Directory() + "/qx-analytics.data"; }

bool QxAnalyticsDataStore::ShouldLoadQxAnalyticDataStore() {
    return Prefs::HasKey(kSaveDataKey) || Prefs::HasKey(LegacyFileName());
}

bool QxAnalyticsDataStore::IsDataMigrated() { return Prefs::HasKey(kMigratedKey); }

void QxAnalyticsDataStore::MarkDataMigrated() {
    // Only the key's presence is tested, so the stored text does not matter.
    Prefs::SetString(kMigratedKey, "true");
    Prefs::Save();
}

void QxAnalyticsDataStore::InitData() {
    logger->Debug("{0}", "InitData");
    try {
        std::optional<QxAnalyticsModel> loaded;
        if (TryLoad(loaded))
            data = std::move(loaded);
        else
            data = QxAnalyticsModel::CreateDefault(timeProvider);
    } catch (...) {
        logger->Exception(std::current_exception());
        // A plain empty model, not CreateDefault, since that call may be the one that threw.
        data = QxAnalyticsModel{};
    }
}

// kSaveDataKey wins when both keys exist. False means either no record or an unreadable one, and
// InitData answers both with a default.
bool QxAnalyticsDataStore::TryLoad(std::optional<QxAnalyticsModel>& loaded) {
    std::string where;
    if (Prefs::HasKey(kSaveDataKey)) {
        where = std::string(kSaveDataKey);
    } else {
        const bool fileExists = Prefs::HasKey(fileName);
        logger->Debug("{0}: {1}={2}", "TryLoad", "fileExists", fileExists);
        if (!fileExists) return false;
        where = fileName;
        // Queued before parsing, so a damaged record is deleted by the migration too.
        legacyPlayerPrefKeysToDeleteOnFlush.push_back(fileName);
    }
    engine::Result<std::optional<QxAnalyticsModel>> parsed = QxAnalyticsModel::FromJson(Prefs::GetString(where));
    if (!parsed) {
        logger->Error("Error loading {0}: {1}", fileName, parsed.error());
        // The library's loggers are silent in the game; a damaged record is still worth a line.
        engine::Log::Warning("analytics: the older record in preference \"" + where + "\" cannot be read (" +
                             parsed.error() + "); a fresh record takes its place");
        return false;
    }
    loaded = std::move(*parsed);
    return true;
}

void QxAnalyticsDataStore::ClearLegacyData() {
    if (Prefs::HasKey(kSaveDataKey)) Prefs::DeleteKey(kSaveDataKey);
    for (const std::string& key : legacyPlayerPrefKeysToDeleteOnFlush)
        if (Prefs::HasKey(key)) Prefs::DeleteKey(key);
    legacyPlayerPrefKeysToDeleteOnFlush.clear();
    data.reset();
    Prefs::Save();
}

void QxAnalyticsDataStore::ClearAndMarkMigrated() {
    // The old keys go first. If the run ends between the two steps, the marker is missing but so
    // are the keys, and OpenIfPending still finds nothing to load.
    ClearLegacyData();
    MarkDataMigrated();
}

}  // namespace QxAnalytics
