#pragma once

#include <string>

// The start-up's status line and message box as the profile and the services use them: they
// sit below the interface that draws them. The transition screen (menus) is the one there is
// and installs the finder.
class iZBStatusScreen {
public:
    // Made on first use like any kept object; null when there is none to make.
    static iZBStatusScreen* Find() { return finder ? finder() : nullptr; }
    static inline iZBStatusScreen* (*finder)() = nullptr;

    // The "logging in" status line.
    virtual void ShowLoggingIn() = 0;
    virtual void ShowMessage(const std::string& title, const std::string& text, bool useConfirmBtn = true) = 0;
    // Stops the box's routine and hides it.
    virtual void HideMessage() = 0;
    virtual bool IsShowingMessage() const = 0;
    virtual const std::string& messageTitle() const = 0;
    virtual const std::string& messageText() const = 0;

protected:
    ~iZBStatusScreen() = default;
};
