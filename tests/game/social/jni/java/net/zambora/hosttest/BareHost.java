package net.zambora.hosttest;

// A host class that has none of the methods the library calls.
public final class BareHost {}
