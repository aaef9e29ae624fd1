#include "img_util.h"

int main(int argc, char** argv) {
    ImgUtil imgUtil(argc, argv);
    return imgUtil.run();
}
