#pragma once

// How well a word was recalled at one review, on the memory model's four-point scale.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };
