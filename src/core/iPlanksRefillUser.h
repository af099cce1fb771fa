#pragma once

// Told when a planks refill is taken (the puzzle conditions listen).
class iPlanksRefillUser {
public:
    virtual void OnPickUpPlanks() = 0;

protected:
    ~iPlanksRefillUser() = default;
};
