// The owner of a precompiled header shared by other targets: it compiles nothing of its own.
