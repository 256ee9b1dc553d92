// An empty program linked to Qt Widgets (and so Gui and Core): the floor of
// a start that loads Qt, which bench/start-bench measures mcarea-cli against.
int main() {
  return 0;
}
