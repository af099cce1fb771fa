#pragma once

// Forward declarations of the types in src/events/, for headers that only name them.

class ZBDialogPlayer;
class ZBEventSequence;
class ZBEventsSystem;
