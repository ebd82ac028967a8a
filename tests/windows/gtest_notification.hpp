#pragma once
// GoogleTest for the win32 thread model, which has no std::mutex: its one
// use of it, the Notification that lets a thread start, on a Win32 event
// instead. Put before every GoogleTest header of the Windows build.
#define GTEST_HAS_NOTIFICATION_ 1

#include <windows.h>

namespace testing::internal {

class Notification {
public:
    Notification() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    void Notify() { SetEvent(event_); }
    void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace testing::internal
