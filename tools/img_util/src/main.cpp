/*
 * Builds ImgUtil inside runGuarded, whose result becomes the exit status.
 */
#include "img_util.h"

int main(int argc, char** argv) {
    return runGuarded([argc, argv]() {
        ImgUtil imgUtil(argc, argv);
        return imgUtil.run();
    });
}
