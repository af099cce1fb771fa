#pragma once

#include <string>
#include <vector>

#include "engine/app/Display.h"

struct SDL_Window;

namespace engine {

// The display of one SDL window through SDL's display-mode API. A change the display refuses
// is undone here as far as SDL lets it; Display then applies the last good mode again.
class SdlDisplay : public DisplayDevice {
public:
    explicit SdlDisplay(SDL_Window* window) : window_(window) {}

    std::vector<Resolution> Modes() const override;
    Resolution CurrentMode() const override;
    bool Apply(int width, int height, FullScreenMode mode, std::string& error) override;
    void SetSwapInterval(int count) override;

private:
    int DisplayIndex() const;

    SDL_Window* window_;
};

}  // namespace engine
