/*
 * Compares one stored parameter with its expected form, field by field.
 */
#include "support/ObjectRecords.hpp"

#include <gtest/gtest.h>

void ExpectParameter(const ObjectGenerationInfo& record, const ExpectedParameter& expected) {
  SCOPED_TRACE(expected.key);
  // Ends this function when the key is missing, so Get is not asked for it; the calling test goes
  // on.
  ASSERT_TRUE(record.params.ContainsKey(expected.key));
  const ObjectParameter& p = record.params.Get(expected.key);
  EXPECT_EQ(p.name.ToUtf8(), expected.name);
  EXPECT_EQ(p.type, expected.type);
  EXPECT_EQ(p.isArray, !expected.rows.empty());
  EXPECT_EQ(p.value, expected.value);
  std::vector<std::vector<double>> rows;
  for (const auto& row : p.numArray) rows.emplace_back(row.begin(), row.end());
  EXPECT_EQ(rows, expected.rows);
}
