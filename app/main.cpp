// Placeholder entry point while the application layer is assembled.
int main() { return 0; }
