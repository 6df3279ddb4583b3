// The module's JSON, as the page reads it with JSON.parse: the examples of
// web/json.h, and numbers that read back as the same double.

#include "web/json.h"

#include "tests/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

std::u16string Number(double value) {
    std::u16string out;
    TJson(out).Number(value);
    return out;
}

std::string Narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

TEST(Json, CommasBetweenValuesAndKeys) {
    std::u16string out;
    TJson(out).Open().Key("note").Text(u"").Key("marks").List().Bool(true).Bool(false).Close().Close();
    EXPECT_EQ(out, u"{\"note\":\"\",\"marks\":[true,false]}");
    out.clear();
    TJson json(out);
    json.List().Open().Close().List().Close().Null().Number(1).Close();
    EXPECT_EQ(out, u"[{},[],null,1]");
}

TEST(Json, TextsAreEscapedWhereJsonNeedsIt) {
    std::u16string out;
    TJson(out).Text(u"«1,89» \"a\\b\"\n\t\u0001 Н·м \xD800");
    EXPECT_EQ(out, u"\"«1,89» \\\"a\\\\b\\\"\\n\\t\\u0001 Н·м \xD800\"");
}

TEST(Json, NumbersAsTheHeaderSays) {
    for (const auto& [value, text] : {std::pair{600.0, u"600"}, {-0.0, u"0"}, {-2.0, u"-2"},
                                      {0.1 + 0.2, u"3.00000000000000044e-1"}, {1e300, u"1.00000000000000005e300"},
                                      {1e15, u"1e15"}})
        EXPECT_EQ(Number(value), text) << value;
#if FLT_EVAL_METHOD == 0
    EXPECT_EQ(Number(0.05), u"0.05");
    EXPECT_EQ(Number(-62.5), u"-62.5");
    EXPECT_EQ(Number(1.89), u"1.89");
#else  // the x87: every fraction with 18 digits
    EXPECT_EQ(Number(0.05), u"5.00000000000000028e-2");
    EXPECT_EQ(Number(-62.5), u"-6.25e1");
    EXPECT_EQ(Number(1.89), u"1.8899999999999999");
#endif
    for (const double none : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(Number(none), u"null");
}

// strtod reads decimal as JSON.parse does: correctly rounded to the nearest double.
TEST(Json, EveryFiniteDoubleReadsBackTheSame) {
    Random random(31);
    for (int i = 0; i < 200000; ++i) {
        // Any bits; any value in a chart's range; one of a few decimals.
        const double value = i % 3 == 0   ? std::bit_cast<double>(random.Next())
                             : i % 3 == 1 ? (random.Unit() - 0.5) * 1e4
                                          : double(random.Below(2000000) - 1000000) / (i % 7 == 0 ? 1e6 : 1e3);
        if (!std::isfinite(value))
            continue;
        const std::string text = Narrow(Number(value));
        const double back = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value))
            << text;
    }
    for (const double edge : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max(), 1e15 - 1, 1e15 + 0.5, 0.1})
        EXPECT_EQ(std::strtod(Narrow(Number(edge)).c_str(), nullptr), edge) << Narrow(Number(edge));
}

}  // namespace

namespace {

TEST(JsonRequests, ReadByName) {
    const auto v = ReadJson(u" {\"fields\":{\"Edit1\":\"24\",\"Edit2\":\"3,5\"},\"connection\":3,\"plan\":{\"targetInRpm\":true,"
                            u"\"target\":\"«1\\u00a0000»\\n\\\"x\\\"\"},\"u\":null,\"list\":[1,-62.5,1e+308],\"a\":1,\"a\":2} ");
    ASSERT_TRUE(v);
    const TJsonValue& r = *v;
    EXPECT_EQ(r["fields"]["Edit1"].TextOr(u""), u"24");
    EXPECT_EQ(r["fields"]["Edit2"].TextOr(u""), u"3,5");
    EXPECT_EQ(r["fields"]["Edit3"].TextOr(u"none"), u"none");  // missing
    EXPECT_EQ(r["connection"].NumberOr(-1), 3);
    EXPECT_TRUE(r["plan"]["targetInRpm"].BoolOr(false));
    EXPECT_EQ(r["plan"]["target"].TextOr(u""), u"«1\u00a0000»\n\"x\"");
    EXPECT_TRUE(std::isnan(r["u"].NumberOr(std::numeric_limits<double>::quiet_NaN())));  // JSON.stringify's NaN
    EXPECT_EQ(r["connection"].TextOr(u"no text"), u"no text");                          // of another kind
    ASSERT_EQ(r["list"].Items.size(), 3u);
    EXPECT_EQ(r["list"].Items[1].NumberOr(0), -62.5);
    EXPECT_EQ(r["list"].Items[2].NumberOr(0), 1e308);
    EXPECT_EQ(r["a"].NumberOr(0), 2);  // the last of a name, as JSON.parse takes it
    EXPECT_EQ(r["fields"]["Edit1"]["deeper"].TextOr(u"-"), u"-");
}

TEST(JsonRequests, WhatIsNoJsonIsNothing) {
    const std::u16string deep = std::u16string(40, u'[') + std::u16string(40, u']');
    for (const std::u16string& text : std::initializer_list<std::u16string>{
             u"", u"{\"a\":", u"[1,]", u"{\"a\" 1}", u"tru", u"{} x", u"\"\\uZZZZ\"", u"\"cut", u"{\"a\":-}", u"1e400",
             deep})
        EXPECT_FALSE(ReadJson(text)) << Narrow(text);
    EXPECT_TRUE(ReadJson(std::u16string(30, u'[') + std::u16string(30, u']')));
}

}  // namespace
