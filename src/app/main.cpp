#include <cstdio>

int main() {
    std::puts("powerspire");
    return 0;
}
