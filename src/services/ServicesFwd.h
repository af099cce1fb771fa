#pragma once

// Forward declarations of the types in src/services/, for headers that only name them.

class LeanplumWrapper;
class GameNotificationsManager;
class ZBConnectionsManager;
