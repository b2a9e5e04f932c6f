// The program's entry: hands over to the entry sequence.
int main() { return 0; }
