#pragma once
#include <cstdint>
#include <type_traits>

#include "common/random_engine.h"

namespace Common {

// An int kept in memory as a random mask and the masked sum, never in plain form. Copies keep the
// mask; setting a value keeps the mask; building from an int draws a fresh one.
template <typename T>
class CSafeType {
    static_assert(std::is_same_v<T, int>, "masked values are ints");

  public:
    CSafeType(T value = 0) : m_Mask(RandomEngine::MaskInt(99, 999)), m_Masked(Add(value, m_Mask)) {}
    CSafeType(const CSafeType&) = default;
    CSafeType& operator=(const CSafeType&) = default;
    virtual ~CSafeType() = default;

    T GetValue() const { return Sub(m_Masked, m_Mask); }
    void SetValue(T value) { m_Masked = Add(value, m_Mask); }
    operator T() const { return GetValue(); }
    CSafeType& operator=(T value) {
        SetValue(value);
        return *this;
    }

    int32_t GetMask() const { return m_Mask; }
    int32_t GetMasked() const { return m_Masked; }

  private:
    // Wrapping arithmetic: values near the int limits mask and unmask exactly instead of overflowing.
    static int32_t Add(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static int32_t Sub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }

    int32_t m_Mask;
    int32_t m_Masked;
};

}  // namespace Common
