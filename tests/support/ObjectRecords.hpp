// What a test expects of one parameter override of an object record.
#pragma once
#include <vector>

#include "import/ObjectGeneration.hpp"

struct ExpectedParameter {
  const char* key;   // upper case, as the record keys it
  const char* name;  // as the producer spells it
  int type;
  double value;                          // of a scalar
  std::vector<std::vector<double>> rows;  // of an array: none for a scalar
};

// The override is in the record under its key, with that spelling, type and value.
void ExpectParameter(const ObjectGenerationInfo& record, const ExpectedParameter& expected);
