// SPDX-License-Identifier: MIT
/* Median, minimum and maximum of a series of figures, for the whole-process benchmarks. */
#pragma once

#include <stdlib.h>
#include <string.h>

struct Summary {
  int Count;
  double Median, Min, Max;
};

static int CompareFigures(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

/* An even count gives the mean of the two middle figures. */
static inline struct Summary Summarise(const double* figures, int count) {
  struct Summary s = {count, 0, 0, 0};
  if (count <= 0) return s;
  double* sorted = malloc(sizeof(double) * (size_t)count);
  memcpy(sorted, figures, sizeof(double) * (size_t)count);
  qsort(sorted, (size_t)count, sizeof(double), CompareFigures);
  s.Median = count % 2 == 1 ? sorted[count / 2] : (sorted[count / 2 - 1] + sorted[count / 2]) / 2;
  s.Min = sorted[0];
  s.Max = sorted[count - 1];
  free(sorted);
  return s;
}
