/*
 * Pins the text form of state values in both directions: parseValue reads text as a requested
 * type, and formatValue writes a value out. A failed parse gives no value and fills the caller's
 * error string. The round trip ties the two together, so a change to quoting or number output on
 * one side needs its match on the other.
 */
#include "state/field_value.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora::state {
namespace {

using IntList = std::vector<std::int32_t>;

TEST(FieldValueText, ParsesEachType) {
  struct Case {
    ValueType type;
    const char* text;
    Value want;
  };
  const Case cases[] = {
      {ValueType::Number, "12", 12.0},
      {ValueType::Number, "3.5", 3.5},
      {ValueType::Number, "1e3", 1000.0},
      {ValueType::Int, "-7", std::int32_t{-7}},
      {ValueType::Int, "2147483647", std::numeric_limits<std::int32_t>::max()},
      {ValueType::Boolean, " true", true},
      {ValueType::Text, "a b", std::string("a b")},
      {ValueType::Text, "\"a b\"", std::string("a b")},
      {ValueType::Text, "\"\"", std::string()},
      {ValueType::Text, "\"say \\\"hi\\\" \\\\ \"", std::string("say \"hi\" \\ ")},
      {ValueType::Text, "0:5", std::string("0:5")},
      {ValueType::IntList, "[1,2,3]", IntList{1, 2, 3}},
      {ValueType::IntList, "[ 30 , -13 ]", IntList{30, -13}},
      {ValueType::IntList, "[]", IntList{}},
      {ValueType::IntList, "[ ]", IntList{}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto got = parseValue(c.type, c.text, error);
    ASSERT_TRUE(got.has_value()) << c.text << ": " << error;
    EXPECT_EQ(*got, c.want) << c.text;
  }
}

TEST(FieldValueText, RefusesMalformedText) {
  struct Case {
    ValueType type;
    const char* text;
  };
  // In quoted text a bare inner quote, a backslash before n and an escaped closing quote are all
  // refused. Integers are decimal and must fit 32 bits, in lists too: -2147483649 is one below the
  // minimum.
  const Case cases[] = {
      {ValueType::Number, "1.2.3"},      {ValueType::Number, "Infinity"},  {ValueType::Int, "0x10"},
      {ValueType::Int, "-2147483649"},   {ValueType::Boolean, "false!"},   {ValueType::Text, "\"a\"b\""},
      {ValueType::Text, "\"a\\nb\""},    {ValueType::Text, "\"a\\\""},     {ValueType::IntList, "1,2"},
      {ValueType::IntList, "[1,]"},      {ValueType::IntList, "[,1]"},     {ValueType::IntList, "[1 2]"},
      {ValueType::IntList, "[1.5]"},     {ValueType::IntList, "[1"},       {ValueType::IntList, "[3000000000]"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseValue(c.type, c.text, error).has_value()) << c.text;
    EXPECT_FALSE(error.empty()) << c.text;
  }
}

// What formatValue writes, parseValue reads back as the same value.
TEST(FieldValueText, FormatReadsBack) {
  const Value values[] = {
      0.1,
      1.0 / 3.0,
      -0.0,
      1e21,
      std::numeric_limits<double>::max(),
      std::numeric_limits<std::int32_t>::min(),
      true,
      false,
      std::string("a \"b\" \\ c"),
      std::string(" padded "),
      IntList{65, -1, 0},
      IntList{},
  };
  for (const Value& v : values) {
    std::string text = formatValue(v);
    std::string error;
    // The type has to be passed along because the text does not carry it: true could be a Boolean
    // or unquoted Text.
    auto back = parseValue(typeOf(v), text, error);
    ASSERT_TRUE(back.has_value()) << text << ": " << error;
    EXPECT_EQ(*back, v) << text;
  }
  EXPECT_EQ(formatValue(12.0), "12");
  EXPECT_EQ(formatValue(std::string("a b")), "\"a b\"");
  EXPECT_EQ(formatValue(IntList{30, 13}), "[30,13]");
}

}  // namespace
}  // namespace velmora::state
