/*
 * Builds composite nodes from children the caller hands over. The child pointers are moved in, and
 * a node given to several composites is shared, not copied.
 */
#include "ai/ZBBT.h"

#include <utility>

std::shared_ptr<ZBBTSequence> ZBBT::Sequence(std::vector<ZBBTNodePtr> children) {
    auto node = std::make_shared<ZBBTSequence>();
    node->actions = std::move(children);
    node->checkState = ZBBTNodeState::Success;
    return node;
}

std::shared_ptr<ZBBTSequence> ZBBT::Selector(std::vector<ZBBTNodePtr> children) {
    auto node = std::make_shared<ZBBTSequence>();
    node->actions = std::move(children);
    // A selector is the same node type as a sequence; this state alone tells them apart.
    node->checkState = ZBBTNodeState::Failure;
    return node;
}

std::shared_ptr<ZBBTParallel> ZBBT::Parallel(ZBBTNodePtr main, ZBBTNodePtr looping) {
    auto node = std::make_shared<ZBBTParallel>();
    node->mainTask = std::move(main);
    node->loopingTask = std::move(looping);
    return node;
}

std::shared_ptr<ZBBTParallelAny> ZBBT::ParallelAny(ZBBTNodePtr main, ZBBTNodePtr looping) {
    auto node = std::make_shared<ZBBTParallelAny>();
    node->firstTask = std::move(main);
    node->secondTask = std::move(looping);
    // Both states are set here, so the node does not depend on its class defaults.
    node->breakState = ZBBTNodeState::Success;
    node->finishState = ZBBTNodeState::Failure;
    return node;
}
