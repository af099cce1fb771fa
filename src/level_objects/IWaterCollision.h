#pragma once

class ZBWater;

// Told by a water when the collider of its object enters or leaves the volume.
class IWaterCollisionEnter {
public:
    virtual void OnEnterWater(ZBWater* water) = 0;

protected:
    ~IWaterCollisionEnter() = default;
};

class IWaterCollisionExit {
public:
    virtual void OnExitWater(ZBWater* water) = 0;

protected:
    ~IWaterCollisionExit() = default;
};
