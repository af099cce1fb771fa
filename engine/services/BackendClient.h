#pragma once

#include "engine/services/BackendTypes.h"

namespace engine {

// The four calls the game makes to its backend. A call never answers from inside itself:
// its callbacks run on the main thread from a later Poll (the frame loop's), in the order
// the answers completed.
class BackendClient {
public:
    virtual ~BackendClient() = default;

    // On success the client keeps the session ticket for the other calls.
    virtual void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                          BackendCallbacks<LoginResult> callbacks) = 0;
    virtual void GetUserData(const GetUserDataRequest& request, BackendCallbacks<GetUserDataResult> callbacks) = 0;
    virtual void GetPlayerProfile(const GetPlayerProfileRequest& request,
                                  BackendCallbacks<GetPlayerProfileResult> callbacks) = 0;
    virtual void UpdateUserData(const UpdateUserDataRequest& request,
                                BackendCallbacks<UpdateUserDataResult> callbacks) = 0;

    // Advances requests in flight without blocking and runs the callbacks of those done.
    virtual void Poll() = 0;
    // Requests not yet answered (including those waiting to be retried).
    virtual int Pending() const = 0;
    virtual bool LoggedIn() const = 0;
};

}  // namespace engine
