/* The batch of stvor-cli as a C programmer would first write it: each line
 * read with fgets, the three operands with strtold, the spacing computed in
 * long double, the result written by printf with one decimal. The anchor of
 * bench/batch/batch-vs-c. */
#include <stdio.h>
#include <stdlib.h>

int main(void) {
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        char* at = line;
        const long double range = strtold(at, &at);
        const long double angle = strtold(at, &at);
        const long double deviation = strtold(at, &at);
        const long double spacing = range * range / (deviation * (3.44L / angle) - range);
        printf("%.1Lf\n", spacing);
    }
    return ferror(stdout) || fflush(stdout) ? 1 : 0;
}
