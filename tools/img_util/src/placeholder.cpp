// Takes no input, changes no state and always returns 0.
int kvn_img_core_placeholder() { return 0; }
