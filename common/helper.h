#pragma once
#include <string>

namespace Common {

// Number and text conversions of the protected store.
class CHelper {
  public:
    static std::string Int2String(int value);        // "%d"
    static std::string Double2String(double value);  // "%f"
    static std::string Float2String(float value);    // widened, then "%f"
    // Leading whitespace, optional sign, decimal digits up to the first other character; 0 without
    // digits. Out-of-range numbers stop at the int limits.
    static int String2Int(std::string text);
    // The longest leading decimal floating-point number; 0 when there is none.
    static double String2Double(std::string text);
    static float String2Float(std::string text);
};

}  // namespace Common
