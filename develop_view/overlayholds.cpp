/*
 * Tracks two independent holds, a flag for the run and one bit per job, so ending a run leaves the
 * job bits alone and vice versa.
 */
#include "overlayholds.h"

namespace DevelopViews {

void OverlayHolds::runStarted(bool isShowProgress)
{
    m_runShown = true;
    m_runShowsProgress = isShowProgress;
}

void OverlayHolds::runEnded()
{
    m_runShown = false;
}

void OverlayHolds::setRunShowProgress(bool isShowProgress)
{
    m_runShowsProgress = isShowProgress;
}

void OverlayHolds::setJobRunning(EOverlayJob job, bool running)
{
    if (running)
        m_jobs |= bit(job);
    else
        m_jobs &= ~bit(job);
}

}  // namespace DevelopViews
