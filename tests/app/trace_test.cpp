/*
 * Checks the exact text of JSON trace lines. Calls append to one JsonLine in order, each Begin is
 * matched by its End, and Finish returns the completed object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "trace_writer.h"

namespace {

using dartblade::JsonLine;

TEST(TraceLine, NumbersHaveOneSpellingSoTracesCompareByteForByte) {
    JsonLine json;
    json.Number("a", 1.0 / 3.0);
    json.Number("negativeZero", -0.00001);  // rounds to -0.0000, which must not differ from 0
    // JSON has no spelling for NaN or infinity, so both become null.
    json.Number("nan", std::nan(""));
    json.Number("inf", std::numeric_limits<double>::infinity());
    json.Integer("i", -7);
    json.Bool("b", false);
    json.BeginObject("o");
    json.Number("x", 2.5);
    json.EndObject();
    json.BeginArray("list");
    json.ArrayNumber(-1.25);
    json.ArrayNumber(0.0);
    json.EndArray();
    EXPECT_EQ(json.Finish(),
              R"({"a": 0.3333, "negativeZero": 0.0000, "nan": null, "inf": null, "i": -7, "b": false, )"
              R"("o": {"x": 2.5000}, "list": [-1.2500, 0.0000]})");
}

TEST(TraceLine, LogLinesAreEscaped) {
    JsonLine json;
    json.BeginArray("log");
    json.ArrayString("error: a \"quoted\" C:\\path\n\tnext\x01");
    json.EndArray();
    EXPECT_EQ(json.Finish(), R"({"log": ["error: a \"quoted\" C:\\path\n\tnext\u0001"]})");
}

}  // namespace
