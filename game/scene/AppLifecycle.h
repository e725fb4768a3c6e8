// What the game does when the app becomes active (at the end of start-up and on every return to the
// foreground) and when it goes to the background. Main thread only.
#pragma once

// Restores the lives timer and the garden, starts a fetch of the remote configuration, lets the scene show its
// once-per-activation dialogs again, asks the host for the cloud copy and starts the per-session counters again.
void appIsActive();
// Saves the lives timer, the garden and the time of leaving, in one transaction.
void appIsInactive();
