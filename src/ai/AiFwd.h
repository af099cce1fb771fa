#pragma once

// Forward declarations of the types in src/ai/, for headers that only name them.

class ZBAICaveman;
class ZBAISystem;
class ZBBTNode;
class ZBBTTree;
class ZBBlackboard;
struct ZBPathFromPointToPoint;
class ZBPawnAI;
class ZBPawnBlackboard;
