#pragma once

#include <QString>

#include <optional>

// The exact texts of the numbers a Jet file stores, and the one number each gives in a case
// of our own, whose prices are doubles read back by their shortest decimal text.
namespace ravnobor::jet {

// The shortest plain decimal text that reads back as the same double: 3400000.5.
QString shortestText(double value);
// The shortest plain decimal text that reads back as the same 4-byte float: 1234.56,
// never the float's full binary expansion 1234.56005859375.
QString shortestText(float value);

// A decimal text with a point ("9500000.5000", "-0.0100", "12", "1,5") in its plain form
// without trailing zeros ("9500000.5", "-0.01", "12", "1.5"); none when it is not one.
std::optional<QString> plainDecimal(const QString& text);

// The double whose shortest text is exactly this plain decimal, so a case of our own shows the
// same digits; none when a double cannot hold them all (too many significant digits).
std::optional<double> exactDouble(const QString& plain);

} // namespace ravnobor::jet
