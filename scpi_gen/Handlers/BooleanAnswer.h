#pragma once
// Answers a boolean query: 1 or 0 in the standard answer form, otherwise the keyword the
// instrument answers (ON/OFF for some states, on/off for others).
class CGenericDevice;

enum class KeywordCase { kUpper, kLower };

// Always 0 (no error), so that a handler can return it.
int WriteBoolean(CGenericDevice& device, bool on, KeywordCase instrumentCase);
