// Angle and vector helpers, the square-root table used by the audio distance gain.
#pragma once
#include <cstdint>
#include "engine/base/vec.h"

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 6.2831855f;
extern const Vec3 zAxis;

Vec2 normalize2(Vec2 v);
Vec3 normalize3(Vec3 v);
Vec3 rotateAboutAxis(Vec3 v, Vec3 axis, float angle);
Vec3 perpendicularXY(Vec3 v);
float angleBetween(Vec3 d);
float angleOf2(Vec2 v);
// The unsigned short arc between two angles, in [0, π]; NaN when either is not finite.
float angleDifference(float a, float b);
void turnTowards(float& angle, float target, float step);
Vec2 wrapToField(float x, float y, float width, float height);
Vec2 lineIntersection(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2);

void buildSqrtTable();
void freeSqrtTable();
// initVideo switches the table path off while it runs.
void setSqrtTableEnabled(bool enabled);
float fastSqrt(float x);
