namespace Utils { int kvnCorePlaceholder() { return 0; } }
