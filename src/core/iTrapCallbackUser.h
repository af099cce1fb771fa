#pragma once

// Told of a trap controller's events (the puzzle conditions listen).
class iTrapCallbackUser {
public:
    virtual void OnRestartedTrap() = 0;
    virtual void OnTrapProgress(float progress) = 0;
    virtual void OnActiveTrap() = 0;

protected:
    ~iTrapCallbackUser() = default;
};
