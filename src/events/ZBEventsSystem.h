#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "events/EventsFwd.h"
#include "profile/ZBEventContext.h"

class ZBAppContext;
class ZBEventsSecuenceList;

// The scripted-event system (tutorial sequences). One persistent instance, made from the
// resource "ZBEventsSystemManager", advancing every started sequence each frame in every
// scene, so a sequence can wait across a scene change.
class ZBEventsSystem : public engine::Script {
    ZB_TYPE(ZBEventsSystem, engine::Script)
public:
    static constexpr std::string_view kResourceName = "ZBEventsSystemManager";

    // The template's value until the start replaces it with the saved preference.
    bool eventSystemActive = true;
    // Set once the player's data exists and the saved on/off flag was applied.
    bool started = false;
    // Every sequence started, in start order; one entry per sequence, never removed.
    std::vector<engine::Ref<ZBEventSequence>> runningSequences;
    bool runningListMade = false;
    // Entries running and not done during the last tick (debug views).
    int numRunningSequences = 0;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, eventSystemActive); }

    // The application's system, made on first use; it runs its sequences in that application.
    static ZBEventsSystem* Of(ZBAppContext& app);
    // The application a system made by hand runs its sequences in.
    void SetApplication(ZBAppContext& app) { app_ = &app; }
    // The instance if one lives; never makes one.
    static ZBEventsSystem* Existing();
    static ZBEventsSecuenceList* allEventSecuences();

    // Switching on from off resumes the sequences where they stood; only on-to-on starts them.
    void SetActive(bool inActive);
    // Starts every automatic sequence at step 0, in list order.
    void Init();
    // Starts the sequence; an entry it already has is reused. Returns its entry's index.
    int Start(ZBEventSequence& sequence);
    // Entries are kept: a stopped or finished sequence restarted later is advanced through
    // its old entry.
    // One frame of every running sequence, with what the frame holds in its application
    // (ZBEventContext::Gather); nothing without one.
    void Tick();
    void Tick(const ZBEventContext& ctx);
    void GUIDebug();

    // The level's sequence that was running when the player left for the main menu; the menu
    // restarts it once on entry.
    void RememberSequenceForMenu(ZBEventSequence* sequence);
    // Restarts the remembered sequence and forgets it; false when none was remembered.
    bool RestartRememberedSequence();
    ZBEventSequence* RememberedSequence() const;

protected:
    void Start() override;
    void Update() override { Tick(); }

private:
    // What a tick saw as it left every entry waiting on the scene alone, or with no routine to
    // advance: while all of it reads the same, a tick would change nothing.
    struct Still {
        bool valid = false;
        uint64_t sceneStamp = 0;
        uint64_t runChanges = 0;
        uint64_t destroyed = 0;
        size_t entries = 0;
        int running = 0;
    };
    Still still_;
    ZBAppContext* app_ = nullptr;
    engine::Ref<ZBEventSequence> sequenceToRestartOnMenu_;
    engine::Routine OpeningRoutine();
};
