#pragma once
// The camera permission, as a phone asks for it: a query answered at once, and a request
// whose answer (one of two callbacks) comes on the main thread in the next frame. On the
// desktop the answer comes from a setting (--camera-permission): granted, refused, or by
// default granted when the default camera exists and opens. A grant holds for the rest of
// the run; a refusal does not, so the next request asks again, as a phone does.
#include <functional>

namespace camera::permission {

enum class Answer { Auto, Grant, Deny };

void SetAnswer(Answer answer);
Answer answer();

// True once a request was granted in this run.
bool IsGranted();

// Asks; in the next frame runs `onGranted` or `onRefused` (either may be empty).
void Request(std::function<void()> onGranted, std::function<void()> onRefused);

// A new run: not granted, no request waiting, the answer back to Auto.
void Reset();

}  // namespace camera::permission
