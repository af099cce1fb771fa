#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"
#include "events/EventsFwd.h"
#include "profile/ZBEventContext.h"

enum class ZBStepAnswer { Continues, Finished };

// One run of a step, advanced by hand by its sequence: each Advance resumes it once, with
// what the event system holds this frame. Its per-run state (a deadline, a watched panel)
// lives in the body, since step assets are shared; the context is never kept between advances.
class ZBStepRoutine {
public:
    using Body = std::function<ZBStepAnswer(const ZBEventContext&)>;
    explicit ZBStepRoutine(Body body) : body_(std::move(body)) {}
    ZBStepAnswer Advance(const ZBEventContext& ctx) { return body_(ctx); }

    // A step that acts on its first advance and is done.
    template <class F>
    static std::unique_ptr<ZBStepRoutine> Once(F act) {
        return std::make_unique<ZBStepRoutine>([act](const ZBEventContext& ctx) mutable {
            act(ctx);
            return ZBStepAnswer::Finished;
        });
    }

private:
    Body body_;
};

// The base of every sequence step.
class ZBAction : public engine::DataAsset {
    ZB_TYPE(ZBAction, engine::DataAsset)
public:
    int32_t order = 0;
    bool triggerAnalytic = true;
    // Set each time a sequence enters the step; steps move their own sequence through it.
    engine::Ref<ZBEventSequence> parentSequence;

    void Fields(engine::FieldVisitor& v) override;

    // A fresh routine, not yet advanced.
    virtual std::unique_ptr<ZBStepRoutine> DoAction();
    // Whether its routine, once it has answered Continues, answers the same when advanced again
    // before anything else runs: it waits on reads alone (a condition), changing nothing.
    virtual bool WaitsOnReadsOnly() const { return false; }
    // Whether the Continues its routine has just answered came from reads of the scene and the
    // level played alone (ZBCondition::ReadsOnlyTheScene): it answers the same while they hold.
    virtual bool WaitHeldByTheScene() const { return false; }
    // The class name without "ZBAction" ("Wait").
    virtual std::string GetTypeName() const;
    virtual std::string Header() const { return {}; }
    virtual std::string Summary() const;
    virtual void GUIDebug();
    virtual std::string HeaderDim() const;

    // "004_Wait".
    std::string GetInstanceName() const;
    // "007_Intro-004_Wait"; the sequence part is empty without a parent.
    std::string GetAnalyticsId() const;
};

// "{0:D3}": at least three digits, zero-padded.
std::string ZBPadded3(int32_t value);
