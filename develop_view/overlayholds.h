#pragma once

// What keeps the develop window's loading overlay up. One overlay covers a
// command run and the configuration jobs together: it stays while any of
// them still holds it and goes when the last one lets go, whichever ended
// first.

namespace DevelopViews {

enum class EOverlayJob { Import = 0, Export = 1, Package = 2 };

class OverlayHolds
{
public:
    // A run asks for the overlay (its progress mode given) or lets it go
    // (the run ended, or the run controller asked to hide it).
    void runStarted(bool isShowProgress);
    void runEnded();
    // The run switches between progress and busy mode.
    void setRunShowProgress(bool isShowProgress);
    void setJobRunning(EOverlayJob job, bool running);

    bool isVisible() const { return m_runShown || m_jobs != 0; }
    // Progress mode while a run that asked for it holds the overlay; busy
    // mode for jobs, which report no progress.
    bool isShowProgress() const { return m_runShown && m_runShowsProgress; }
    bool isJobRunning(EOverlayJob job) const { return (m_jobs & bit(job)) != 0; }
    bool isAnyJobRunning() const { return m_jobs != 0; }

private:
    static unsigned bit(EOverlayJob job) { return 1u << unsigned(job); }

    bool m_runShown = false;
    bool m_runShowsProgress = false;
    unsigned m_jobs = 0;
};

}  // namespace DevelopViews
