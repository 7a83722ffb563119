// The frame timer: one timer on the control's own window, either the 20 ms build
// tick that builds the frames after the first, or the frame timer that moves to
// the next frame after each frame's delay and counts loops.
#include <algorithm>

#include "controls/gif/GIF.h"

namespace vq::gif {

// 0 stops the timer; 1 starts the frame timer (not while a timer runs, not for a
// one-frame image, not at design time); 2 starts the build tick. True when a
// timer was started. A timer that cannot be made leaves the control stopped.
bool GIF::SetAnimationTimer(std::int32_t mode) {
  if (mode == 0) {
    if (m_Host.UserMode()) m_Host.StopTimer();
    m_PlayState = 0;
    return false;
  }
  if (m_PlayState == 1) return false;
  m_PlayState = 0;
  if (m_CurrentFrame == 0 || !m_Host.UserMode()) return false;
  if (m_Frames.size() < 2 && mode != kTimerBuild) return false;
  const std::int32_t interval =
      mode == kTimerBuild ? kBuildTickMs : std::max<std::int32_t>(Frame(m_CurrentFrame).Delay, m_MinFrameDelay);
  m_TimerMode = mode == kTimerBuild ? kTimerBuild : kTimerAnimation;
  if (!m_Host.StartTimer(interval)) return false;
  m_PlayState = 1;
  return true;
}

void GIF::OnTimer() {
  if (m_PlayState != 1) {
    m_Host.StopTimer();  // a tick that was already on its way when the timer stopped
    return;
  }
  if (m_TimerMode == kTimerBuild) {
    LoadTimerProc();
  } else {
    AnimationTimerProc();
  }
}

void GIF::LoadTimerProc() {
  SetAnimationTimer(0);
  bool first = false;
  BuildNextFrame(first);
}

// A build still waiting for its tick is finished first by everything that pauses,
// so that no animation ever steps through frames without pixels.
void GIF::FinishPendingBuild() {
  if (BuildPending()) LoadTimerProc();
}

void GIF::AnimationTimerProc() {
  m_Host.StopTimer();
  const auto count = static_cast<std::int32_t>(m_Frames.size());
  bool loopComplete = false;
  if (++m_CurrentFrame > count) {
    m_CurrentFrame = 1;
    loopComplete = true;
  }
  bool ended = false;
  if (count == 1) {
    m_LoopsPlayed = 1;
    ended = true;
  } else if (loopComplete && m_Info.Loops != 0) {
    // Reaching or passing the count ends it, so that lowering Loops during play
    // ends the animation at the next loop end.
    if (++m_LoopsPlayed >= m_Info.Loops) {
      m_LoopsPlayed = 0;
      ended = true;
    }
  }
  if (ended) m_PlayState = 0;
  ComposeCurrentFrame();
  Refresh();
  if (ended) {
    RaiseEvent([](IGifEvents& e) { e.LoopsEnded(); });
    return;
  }
  const std::int32_t interval = std::max<std::int32_t>(Frame(m_CurrentFrame).Delay, m_MinFrameDelay);
  if (!m_Host.StartTimer(interval)) m_PlayState = 0;
}

}  // namespace vq::gif
