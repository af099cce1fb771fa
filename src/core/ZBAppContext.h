#pragma once

#include <string>

#include "engine/core/Object.h"

// The kept objects live on every floor; the context holds them by handle only, so any floor
// may read the flags and paths without including the floors above.
class ZBAudioManager;
class ZBSFXManager;
class ZBRandomNoRepeatingAudioController;
class ZBAudioController;
class ZBDebugPanel;
class ZBUIFrameRateController;
class ZBUITransitionFadePanel;
class ZBConnectionsManager;
class LeanplumWrapper;
class GameNotificationsManager;
class ZBGameAccountsManager;
class ZBEventsSystem;
class ZBDialogPlayer;
class ScriptableLevelData;
class ZBEventSequence;
class ZBGameManager;

// What outlives a level: the objects kept across scene loads (made on first use from their
// templates, or placed in the persistent scene), the profile and the services. One value for
// the whole application; a level never writes into it what only that level needs.
class ZBAppContext {
public:
    static ZBAppContext& Current();

    // The kept objects. Handles, so one destroyed reads as null and is made again.
    engine::Ref<ZBAudioManager> audioManager;
    engine::Ref<ZBSFXManager> sfxManager;
    engine::Ref<ZBRandomNoRepeatingAudioController> noRepeatingAudio;
    engine::Ref<ZBAudioController> buttonClickSound;  // the buttons' shared click
    engine::Ref<ZBDebugPanel> debugPanel;
    engine::Ref<ZBUIFrameRateController> frameRateController;
    engine::Ref<ZBUITransitionFadePanel> transitionFadePanel;
    engine::Ref<ZBConnectionsManager> connections;
    engine::Ref<LeanplumWrapper> leanplum;
    engine::Ref<GameNotificationsManager> notifications;
    engine::Ref<ZBGameAccountsManager> gameAccounts;
    engine::Ref<ZBEventsSystem> eventsSystem;
    engine::Ref<ZBDialogPlayer> dialogPlayer;

    // Scene paths as the engine loads them ("scenes/<name>"), read by the menus.
    std::string currSceneId;
    std::string lastSceneId;
    // The level root being played: handed in by the application as the root wakes, and let go
    // as it leaves its level. The headless run and the connection watchdog read it here.
    engine::Ref<ZBGameManager> levelRoot;
    // Set by the level root when a level scene is entered; read and cleared by the world map.
    engine::Ref<ScriptableLevelData> lastPlayedLevel;
    bool lastPlayedLevelWasComplete = false;

    // What the next level visit does at its start, set by the menus before they load it.
    bool needToShowIntro = true;
    bool needToSendAnalyticsAtStart = false;
    bool needToConsumeEnergy = false;
    // A running reset sequence handed over by a level left with its game state saved; the main
    // menu restarts it when it opens and clears it.
    engine::Ref<ZBEventSequence> restartSequenceOnMenuEnter;
};
