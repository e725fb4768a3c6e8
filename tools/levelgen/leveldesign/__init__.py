"""Level design for Zambora: the 184 level layouts, their shot counts and star thresholds."""
