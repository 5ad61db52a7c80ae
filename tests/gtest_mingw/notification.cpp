/*
 * Wraps a manual-reset Windows event that starts unsignaled: once Notify sets it, it stays set, so
 * every later wait returns at once.
 */
#include "gtest/internal/custom/gtest-port.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace testing {
namespace internal {

Notification::Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

Notification::~Notification() {
    CloseHandle(event_);
}

void Notification::Notify() {
    SetEvent(event_);
}

void Notification::WaitForNotification() {
    WaitForSingleObject(event_, INFINITE);
}

} // namespace internal
} // namespace testing
