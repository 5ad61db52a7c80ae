#pragma once

// Owners for what the shell hands out: an interface pointer, released by its owner, and an item
// identifier list, freed by its owner, on every path.

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <memory>

namespace winlayer {

template <typename Interface> class ComOwner {
public:
    ComOwner() = default;
    ~ComOwner() { reset(); }
    ComOwner(const ComOwner&) = delete;
    ComOwner& operator=(const ComOwner&) = delete;

    Interface* get() const { return interface_; }
    Interface* operator->() const { return interface_; }
    explicit operator bool() const { return interface_ != nullptr; }

    // Where a call that hands out an interface puts it; what was held before is released.
    void** put() {
        reset();
        return reinterpret_cast<void**>(&interface_);
    }

    void reset() {
        if (interface_) {
            interface_->Release();
            interface_ = nullptr;
        }
    }

private:
    Interface* interface_ = nullptr;
};

struct TaskMemoryFree {
    void operator()(void* block) const { CoTaskMemFree(block); }
};
using ItemIdList = std::unique_ptr<ITEMIDLIST, TaskMemoryFree>;

} // namespace winlayer
