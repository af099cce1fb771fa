#include "ai/ZBAICaveman.h"

#include "engine/assets/Resources.h"

ZB_REGISTER_ASSET(ZBAICaveman);

void ZBBTNodeDef::Fields(engine::FieldVisitor& v) {
    v.Field("type", type);
    v.Field("main", main);
    v.Field("inNodeIndices", inNodeIndices);
}

ZBBTNodePtr ZBBTNodeDef::CreateNode(const std::vector<ZBBTNodePtr>& /*nodes*/) const { return nullptr; }

void ZBAICaveman::Fields(engine::FieldVisitor& v) {
    v.Field("statsValuesConections", statsValuesConections);
    v.Field("priorityTarget", priorityTarget);
    v.Field("nodes", nodes);
    v.Field("useStraighPaths", useStraighPaths);
    v.Field("influences", influences);
    v.Field("deadzone", deadzone);
    v.Field("influencesWhenIdle", influencesWhenIdle);
    v.Field("drawBoidInfo", drawBoidInfo);
}

void ZBAICaveman::OnLoaded() {}

ZBAICaveman* ZBAICaveman::Get() {
    if (!instance) instance = engine::Resources::Load<ZBAICaveman>(ASSET_PATH);
    return instance.Get();
}

ZBBTNodePtr ZBAICaveman::CreateTree(ZBPawn& pawn) { return nodes.empty() ? nullptr : CreateCustomTree(pawn); }
ZBBTNodePtr ZBAICaveman::CreateCustomTree(ZBPawn& /*pawn*/) { return nullptr; }
engine::Vector3 ZBAICaveman::GetBoidVelocity(ZBPawnBlackboard& /*blackboard*/, const engine::Vector3& navDesiredVelocity,
                                             bool /*wander*/, bool /*gui*/) {
    return navDesiredVelocity;
}
void ZBAICaveman::RefreshDefaultStats() {}
bool ZBAICaveman::Report(std::string_view /*text*/) { return false; }
void ZBAICaveman::GUIDebug(ZBPawn& /*pawn*/) {}
void ZBAICaveman::DrawDebug(ZBPawn& /*pawn*/) {}
