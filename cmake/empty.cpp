// Keeps the game library buildable before it has sources of its own.
