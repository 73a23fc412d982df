// SPDX-License-Identifier: MIT
/* The picture of the benchmarks' floors, the same on every platform: a wheel of one colour with
 * the markers' rings and fields on it, composed in memory a rectangle at a time (the wheel's rows,
 * the fields, white with a grey frame, where they lie in it, the rings over both) as 0x00RRGGBB
 * words. Each floor sends the composed rectangles to its screen and draws the fields' texts with
 * its platform's own font. */
#pragma once

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

enum { Side = 200, RingSide = 10, FieldWidth = 48, FieldHeight = 18, MaxMarkers = 5 };

struct Rect {
  int X, Y, Width, Height;
};

static const int TwoMarkers[2][2] = {{0, 0}, {180, 180}};
static const int FiveMarkers[5][2] = {{0, 0}, {30, 60}, {330, 300}, {150, 150}, {210, 210}};

/* The ring's alpha, row by row. */
static const uint8_t RingAlpha[RingSide][RingSide] = {
    {0, 0, 25, 160, 243, 255, 208, 91, 0, 0},  {0, 46, 203, 172, 97, 79, 128, 211, 133, 0},
    {30, 203, 122, 0, 0, 0, 0, 34, 214, 109},  {159, 172, 0, 0, 0, 0, 0, 0, 64, 201},
    {242, 96, 0, 0, 0, 0, 0, 0, 5, 198},       {255, 79, 0, 0, 0, 0, 0, 0, 0, 195},
    {211, 128, 0, 0, 0, 0, 0, 0, 22, 203},     {90, 211, 33, 0, 0, 0, 0, 0, 140, 172},
    {0, 133, 213, 67, 5, 0, 27, 139, 220, 39}, {0, 1, 110, 201, 197, 195, 200, 173, 39, 0},
};

static const int (*Markers)[2] = TwoMarkers;
static int MarkerCount = 2;
static int BaseAngle;
/* The places at the base angle, worked out once a move. */
static struct Rect Rings[MaxMarkers], Fields[MaxMarkers];
static uint32_t Wheel[Side * Side];
static uint32_t Composed[Side * Side];

static int CircleX(int angle, int radius) { return (int)(100 + radius * cos(angle * 0.017453292519943295)); }
static int CircleY(int angle, int radius) { return (int)(100 + radius * sin(angle * 0.017453292519943295)); }

static struct Rect RingPlace(int i) {
  const int angle = BaseAngle + Markers[i][0];
  return (struct Rect){CircleX(angle, 90) - 4, CircleY(angle, 90) - 4, RingSide, RingSide};
}

static struct Rect FieldPlace(int i) {
  const int angle = BaseAngle + Markers[i][1];
  return (struct Rect){CircleX(angle, 53) - 23, CircleY(angle, 53) - 8, FieldWidth, FieldHeight};
}

static void Place(int baseAngle) {
  BaseAngle = baseAngle;
  for (int i = 0; i < MarkerCount; ++i) Rings[i] = RingPlace(i), Fields[i] = FieldPlace(i);
}

static struct Rect United(struct Rect a, struct Rect b) {
  const int left = a.X < b.X ? a.X : b.X, top = a.Y < b.Y ? a.Y : b.Y;
  const int right = a.X + a.Width > b.X + b.Width ? a.X + a.Width : b.X + b.Width;
  const int bottom = a.Y + a.Height > b.Y + b.Height ? a.Y + a.Height : b.Y + b.Height;
  return (struct Rect){left, top, right - left, bottom - top};
}

static int Inside(struct Rect r, int x, int y) {
  return x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height;
}

static struct Rect Intersected(struct Rect a, struct Rect b) {
  const int left = a.X > b.X ? a.X : b.X, top = a.Y > b.Y ? a.Y : b.Y;
  const int right = a.X + a.Width < b.X + b.Width ? a.X + a.Width : b.X + b.Width;
  const int bottom = a.Y + a.Height < b.Y + b.Height ? a.Y + a.Height : b.Y + b.Height;
  return (struct Rect){left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
}

/* Two markers stand as in "Komplement.", five as in "3-2". */
static void ChooseMarkers(int count) {
  Markers = count == 5 ? FiveMarkers : TwoMarkers;
  MarkerCount = count == 5 ? 5 : 2;
  for (int i = 0; i < Side * Side; ++i) Wheel[i] = 0x008b8b;
  Place(0);
}

/* Composes the rectangle, clipped to the wheel, into Composed, row after row; returns the clipped
 * rectangle. */
static struct Rect Compose(struct Rect r) {
  r = Intersected(r, (struct Rect){0, 0, Side, Side});
  if (r.Width == 0 || r.Height == 0) return r;
  for (int y = 0; y < r.Height; ++y)
    memcpy(Composed + y * r.Width, Wheel + (r.Y + y) * Side + r.X, (size_t)r.Width * 4);
  for (int i = 0; i < MarkerCount; ++i) {
    const struct Rect part = Intersected(r, Fields[i]);
    for (int y = part.Y; y < part.Y + part.Height; ++y) {
      uint32_t* row = Composed + (y - r.Y) * r.Width - r.X;
      const int edgeRow = y == Fields[i].Y || y == Fields[i].Y + FieldHeight - 1;
      for (int x = part.X; x < part.X + part.Width; ++x)
        row[x] = edgeRow || x == Fields[i].X || x == Fields[i].X + FieldWidth - 1 ? 0x808080 : 0xffffff;
    }
  }
  for (int i = 0; i < MarkerCount; ++i) {
    const struct Rect part = Intersected(r, Rings[i]);
    for (int y = part.Y; y < part.Y + part.Height; ++y) {
      uint32_t* row = Composed + (y - r.Y) * r.Width - r.X;
      for (int x = part.X; x < part.X + part.Width; ++x) {
        const uint32_t pixel = row[x], keep = 255u - RingAlpha[y - Rings[i].Y][x - Rings[i].X];
        row[x] = ((pixel >> 16 & 0xff) * keep / 255) << 16 | ((pixel >> 8 & 0xff) * keep / 255) << 8 |
                 (pixel & 0xff) * keep / 255;
      }
    }
  }
  return r;
}

/* The text of marker i's field: the hue the program would show there, a number that changes with
 * the angle. */
static int HueText(int i, char* text, size_t size) {
  return snprintf(text, size, "%d", ((330 - (BaseAngle + Markers[i][0])) % 360 + 360) % 360);
}
