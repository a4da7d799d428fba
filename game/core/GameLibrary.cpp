// Keeps the game library non-empty before its first component lands.
