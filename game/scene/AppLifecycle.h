// What the game does when the app becomes active (at the end of start-up and on every return to the
// foreground) and when it goes to the background. Main thread only.
#pragma once

// Restores the lives timer and the garden, starts a fetch of the remote configuration, lets the scene show its
// once-per-activation dialogs again, asks the host for the cloud copy and starts the per-session counters again.
void appIsActive();
// Saves the lives timer and the garden, then the time of leaving.
void appIsInactive();
// Stores the wall clock's seconds as the time the app was left.
void persistAppCloseTime();
