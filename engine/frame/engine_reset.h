#pragma once

// Puts every layer's state back to its start value (tests, and before start-up). Each
// layer resets what it owns; this is the one place that knows them all.
void resetEngineState();
