// The one holder for framework interface pointers: releases what it holds when it goes out of
// scope, so no path forgets a Release.
#pragma once

#include <windows.h>

#include <utility>

template <typename T>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(const ComPtr& other) : m_ptr(other.m_ptr) { AddRefHeld(); }
    ComPtr(ComPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ~ComPtr() { Reset(); }
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    // Takes a new reference to `ptr`.
    static ComPtr Share(T* ptr) {
        ComPtr held;
        held.m_ptr = ptr;
        held.AddRefHeld();
        return held;
    }

    T* Get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    // For out parameters: releases what is held and hands out the slot.
    T** Put() {
        Reset();
        return &m_ptr;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    void Reset() {
        if (m_ptr != nullptr) {
            std::exchange(m_ptr, nullptr)->Release();
        }
    }

    // Asks the held object for another interface; an empty holder when it has none.
    template <typename U>
    ComPtr<U> As(REFIID iid) const {
        ComPtr<U> other;
        if (m_ptr != nullptr) {
            m_ptr->QueryInterface(iid, other.PutVoid());
        }
        return other;
    }

  private:
    void AddRefHeld() {
        if (m_ptr != nullptr) {
            m_ptr->AddRef();
        }
    }

    T* m_ptr = nullptr;
};
