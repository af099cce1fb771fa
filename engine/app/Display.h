#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One mode a display offers.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz, 0 when the display does not say

    bool operator==(const Resolution&) const = default;
};

enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

std::string_view FullScreenModeName(FullScreenMode mode);

// What a display offers and does: SDL's for a window (engine/platform/SdlDisplay), a table
// headless and in tests.
class DisplayDevice {
public:
    virtual ~DisplayDevice() = default;
    // Lowest first.
    virtual std::vector<Resolution> Modes() const = 0;
    // The display's own mode, not the window's.
    virtual Resolution CurrentMode() const = 0;
    // False with the reason when the display refuses; a refusing device may be left part way,
    // so the caller applies the last good mode again.
    virtual bool Apply(int width, int height, FullScreenMode mode, std::string& error) = 0;
    virtual void SetSwapInterval(int count) = 0;
};

// A display made of a table: headless runs and tests. As with SDL, exclusive full screen takes
// only a listed size; a mode listed in refused is offered but refused when applied, as a
// monitor may refuse a mode it lists.
class TableDisplay : public DisplayDevice {
public:
    std::vector<Resolution> modes{{1920, 1080, 60}};
    Resolution current{1920, 1080, 60};
    std::vector<Resolution> refused;  // matched on width and height
    // What was applied, in order, refused ones included.
    struct Applied {
        int width, height;
        FullScreenMode mode;
    };
    std::vector<Applied> applied;
    int swapInterval = 0;

    std::vector<Resolution> Modes() const override { return modes; }
    Resolution CurrentMode() const override { return current; }
    bool Apply(int width, int height, FullScreenMode mode, std::string& error) override;
    void SetSwapInterval(int count) override { swapInterval = count; }
};

// The game's display: the modes, the window's size and full-screen mode, and vertical sync.
// Main thread only. Without a device installed it is a TableDisplay of one 1920 x 1080 mode.
class Display {
public:
    // The device and the state it is in now. The caller keeps it alive while installed.
    static void SetDevice(DisplayDevice* device, int width, int height, FullScreenMode mode);
    // Back to the headless table, when this device is the one installed.
    static void RemoveDevice(const DisplayDevice* device);
    static DisplayDevice& Device();

    static std::vector<Resolution> resolutions();
    static Resolution currentResolution();
    // The size and mode last applied with success.
    static int width();
    static int height();
    static FullScreenMode fullScreenMode();

    // A mode the display refuses is logged with its reason and the last good one is applied
    // again, so a refusal never leaves a black window. False when refused.
    static bool SetResolution(int width, int height, FullScreenMode mode);
    static bool SetFullScreenMode(FullScreenMode mode) { return SetResolution(width(), height(), mode); }
    // 0 off, 1 every refresh.
    static int vSyncCount();
    static void SetVSyncCount(int count);

    // Back to the headless table in its first state (tests).
    static void Reset();
};

}  // namespace engine
