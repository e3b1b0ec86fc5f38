#pragma once

// Reports the player's progress to the host application as status codes.
class PxAdHandler {
public:
    // Synchronous; dropped silently while no host is registered.
    static void callAndroidFunction(int code);
};
