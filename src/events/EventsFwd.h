#pragma once

// Forward declarations of the types in src/events/, for headers that only name them.

class ZBDialogHandIndicator;
class ZBDialogLine;
class ZBDialogPlayer;
class ZBDialogPointerIndicator;
class ZBDialogSkinHandler;
class ZBDialogView;
class ZBEventSequence;
class ZBEventsSystem;
